# Makes r_written.txt, the tab-separated file that the reader's test imports
# (Rscript r_written.R in this folder).
d <- data.frame(x = c(1.5, -2.25, NA, 1e-3, 123456789),
                name = c("a b", "x,y", "", NA, "z"),
                n = c(1L, 2L, 3L, 4L, 5L))
write.table(d, "r_written.txt", sep = "\t", row.names = FALSE, na = "*")
