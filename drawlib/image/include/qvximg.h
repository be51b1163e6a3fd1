/* qvximg: Quorvex's image export. One routine converts a Windows metafile file
 * into an image file.
 *
 * The metafile is played onto a white 32-bit image of width x height pixels (0
 * for either: the metafile's window extent, else 640 x 480), reduced to the
 * asked depth the same way on every machine (1 bit by a luminance threshold, 4
 * bits to the 16 VGA colours, 8 bits to a 6 x 6 x 6 colour cube with a grey
 * ramp, 16 bits as 5-5-5) and written: JPEG (24 bits; quality factor 2 best to
 * 255 smallest), PNG (1, 4, 8, 24 bits) and TIFF (1, 24 bits) through the
 * Windows Imaging Component, BMP (1, 4, 8, 16, 24, 32 bits) directly.
 *
 * Returns 1 on success, else a negative code (below). The image is written to a
 * file beside the destination and moved into place at the end, so a failure
 * leaves no partial file. */
#ifndef QVXIMG_H
#define QVXIMG_H

#ifdef __cplusplus
extern "C" {
#endif

/* Format codes. */
enum { QI_FORMAT_TIFF = 3, QI_FORMAT_BMP = 6, QI_FORMAT_JPEG = 10, QI_FORMAT_PNG = 75 };

/* Failure codes. */
enum {
  QI_ERR_NO_SOURCE = -1,     /* the metafile cannot be read */
  QI_ERR_BAD_METAFILE = -2,  /* it is not a sound Windows metafile */
  QI_ERR_FORMAT = -3,        /* an unknown format, or a depth the format lacks */
  QI_ERR_WRITE = -4,         /* the destination cannot be written */
  QI_ERR_ENCODER = -5,       /* the imaging component failed */
  QI_ERR_SIZE = -6           /* a side outside 1..16384, over 2^26 pixels, or no memory */
};

int qi_convert_metafile(const char* source, const char* destination, int format, int width,
                        int height, int bits_per_pixel, int quality_factor);

#ifdef __cplusplus
}
#endif

#endif /* QVXIMG_H */
