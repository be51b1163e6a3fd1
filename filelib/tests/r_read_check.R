# R's read.delim reads the text file the writer made (RInterchange.WritesTheFileRReads)
# with these values. Run in the folder the file is handed in.
d <- read.delim("qvxfile_for_r.txt")
expected <- data.frame(Height = c(1.5, -2.25, NA, 0.001, 123456789),
                       Label = c("a b", "x,y", "", "", "z"),
                       Count = c(1L, 2L, 3L, 4L, 5L))
if (!isTRUE(all.equal(d, expected, tolerance = 0, check.attributes = TRUE))) {
  print(d)
  str(d)
  stop("read.delim read other values")
}
cat("read.delim read the written file as expected\n")
