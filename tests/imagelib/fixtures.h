/* Tiny picture files for the image library's tests, written byte by byte
 * (bitmap, icon, GIF) or through libjpeg (JPEG). Usable from C and C++.
 * Each returns 0 on success. */
#ifndef IMAGELIB_FIXTURES_H
#define IMAGELIB_FIXTURES_H

#ifdef __cplusplus
extern "C" {
#endif

int fixture_write_bmp(const char *path, int width, int height);
int fixture_write_ico(const char *path, int width, int height);
int fixture_write_gif(const char *path, int width, int height);
int fixture_write_jpeg(const char *path, int width, int height);
/* components: 1 grey, 3 RGB, 4 CMYK (as Adobe writes it, inverted). */
int fixture_write_jpeg_components(const char *path, int width, int height, int components);
/* The first length bytes of source (a file cut short). */
int fixture_write_prefix(const char *source, const char *path, long length);

#ifdef __cplusplus
}
#endif

#endif
