/*
 * Writes tiny bitmap, icon, GIF and JPEG files for the image-library tests, each showing a simple
 * pattern so that sizes and decoding can be checked. The bitmap, icon and GIF writers build the
 * whole file in one zeroed buffer. They fill headers with the little-endian put16/put32 helpers,
 * draw pixels or LZW codes, and hand the buffer to write_all. The JPEG writer streams one repeated
 * row through libjpeg instead. fixture_write_prefix copies the start of an existing file to make
 * cut-short input. Failures to allocate, open, write or close give a nonzero result.
 */
#include "fixtures.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* jpeglib.h needs FILE and size_t declared first. */
#include <jpeglib.h>

/* Stores the low 16 bits least significant byte first, the byte order of every header field
   written here. */
static void put16(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)(v & 0xFF);
    p[1] = (unsigned char)((v >> 8) & 0xFF);
}

static void put32(unsigned char *p, unsigned long v)
{
    put16(p, (unsigned)(v & 0xFFFF));
    put16(p + 2, (unsigned)((v >> 16) & 0xFFFF));
}

/* Returns nonzero if the file cannot be opened, fewer than size bytes are written, or the close
   fails. The close is checked because buffered data may only reach the file there. */
static int write_all(const char *path, const unsigned char *data, size_t size)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return 1;
    const int bad = fwrite(data, 1, size, f) != size;
    return fclose(f) != 0 || bad;
}

/* A 40-byte BITMAPINFOHEADER. */
static void put_info_header(unsigned char *p, int width, int height, int bits, unsigned long imageSize)
{
    /* Zeroing first leaves compression and the unset resolution and palette fields at 0. Planes is
       set to 1 at offset 12 and the bit depth to bits at offset 14. */
    memset(p, 0, 40);
    put32(p, 40);
    put32(p + 4, (unsigned long)width);
    put32(p + 8, (unsigned long)height);
    put16(p + 12, 1);
    put16(p + 14, (unsigned)bits);
    put32(p + 20, imageSize);
}

int fixture_write_bmp(const char *path, int width, int height)
{
    /* Each 24-bit row is padded to a multiple of 4 bytes, e.g. width 13 gives 39 + 3 = 42, masked
       down to 40. */
    const unsigned long stride = ((unsigned long)width * 3 + 3) & ~3UL;
    const unsigned long pixels = stride * (unsigned long)height;
    /* 54 is the 14-byte file header plus the 40-byte info header, so 13x9 gives 54 + 40*9 = 414
       bytes. */
    const size_t size = 54 + pixels;
    unsigned char *data = calloc(1, size);
    if (!data)
        return 1;
    data[0] = 'B';
    data[1] = 'M';
    put32(data + 2, size);
    put32(data + 10, 54);
    put_info_header(data + 14, width, height, 24, pixels);
    for (int y = 0; y < height; ++y) {
        unsigned char *row = data + 54 + stride * (unsigned long)y;
        for (int x = 0; x < width; ++x) {
            /* Bytes go in blue, green, red order, so blue rises with x, green with the row and red
               is fixed. A positive height makes the first stored row the bottom row of the
               picture. */
            row[x * 3] = (unsigned char)(x * 16);
            row[x * 3 + 1] = (unsigned char)(y * 16);
            row[x * 3 + 2] = 0xC0;
        }
    }
    const int rc = write_all(path, data, size);
    free(data);
    return rc;
}

int fixture_write_ico(const char *path, int width, int height)
{
    /* Each pixel takes 4 bytes of colour, followed by a 1-bit AND mask whose rows are padded to 32
       bits. For 32x32 that is 4096 colour bytes and 4*32 = 128 mask bytes. */
    const unsigned long xorSize = (unsigned long)width * height * 4;
    const unsigned long maskStride = (((unsigned long)width + 31) / 32) * 4;
    const unsigned long andSize = maskStride * (unsigned long)height;
    const unsigned long imageSize = 40 + xorSize + andSize;
    /* The file is a 6-byte directory header and one 16-byte entry, then the image. The image
       starts at offset 22, and its pixels at 22 + 40 = 62. */
    const size_t size = 6 + 16 + imageSize;
    unsigned char *data = calloc(1, size);
    if (!data)
        return 1;
    put16(data + 2, 1); /* type: icon */
    put16(data + 4, 1); /* one image */
    unsigned char *entry = data + 6;
    /* In an icon entry a width or height byte of 0 means 256. */
    entry[0] = (unsigned char)(width >= 256 ? 0 : width);
    entry[1] = (unsigned char)(height >= 256 ? 0 : height);
    put16(entry + 4, 1);
    put16(entry + 6, 32);
    put32(entry + 8, imageSize);
    put32(entry + 12, 22);
    /* The icon's bitmap counts the mask in its height. */
    put_info_header(data + 22, width, height * 2, 32, xorSize + andSize);
    unsigned char *px = data + 62;
    /* The mask stays zeroed from calloc, and every pixel gets alpha 0xFF, so the whole icon is
       opaque. */
    for (long i = 0; i < (long)width * height; ++i) {
        px[i * 4] = 0x20;
        px[i * 4 + 1] = (unsigned char)(i * 7);
        px[i * 4 + 2] = 0xE0;
        px[i * 4 + 3] = 0xFF;
    }
    const int rc = write_all(path, data, size);
    free(data);
    return rc;
}

/* LZW with 3-bit codes that never grow: a clear code before every two
 * literals keeps the code table below eight entries. */
struct bit_writer
{
    /* Buffer the finished bytes go into; it must hold every code put_code is given. */
    unsigned char *out;
    size_t bytes;
    /* Bits not yet written out; after each put_code fewer than 8 remain in it. */
    unsigned long acc;
    int bits;
};

static void put_code(struct bit_writer *w, unsigned code)
{
    /* Codes are packed least significant bit first, as GIF's LZW data expects. */
    w->acc |= (unsigned long)code << w->bits;
    w->bits += 3;
    while (w->bits >= 8) {
        w->out[w->bytes++] = (unsigned char)(w->acc & 0xFF);
        w->acc >>= 8;
        w->bits -= 8;
    }
}

int fixture_write_gif(const char *path, int width, int height)
{
    /* The buffer is sized for one literal per pixel, a clear code per two literals and the end
       code, at 3 bits each, with room to spare. For 7x5: 35 + 18 + 1 = 54 codes, which is 162
       bits, or 21 bytes, under the (74*3)/8 + 2 = 29 allotted. */
    const long count = (long)width * height;
    const size_t codeBytes = (size_t)(count * 2 + 4) * 3 / 8 + 2;
    unsigned char *codes = calloc(1, codeBytes);
    /* The extra room covers the 36 bytes of header, one length byte per 255-byte block, and the
       terminators. */
    unsigned char *data = calloc(1, 64 + codeBytes + codeBytes / 255 + 8);
    if (!codes || !data) {
        free(codes);
        free(data);
        return 1;
    }
    struct bit_writer w = {codes, 0, 0, 0};
    for (long i = 0; i < count; ++i) {
        if (i % 2 == 0)
            put_code(&w, 4);
        /* Palette indices run 0,0,0,1,1,1,2,2,2,3,3,3 and then repeat. */
        put_code(&w, (unsigned)((i / 3) % 4));
    }
    put_code(&w, 5);
    /* Pushes out the last partial byte, whose spare high bits are zero. */
    if (w.bits > 0)
        codes[w.bytes++] = (unsigned char)(w.acc & 0xFF);

    size_t n = 0;
    memcpy(data, "GIF89a", 6);
    n = 6;
    put16(data + n, (unsigned)width);
    put16(data + n + 2, (unsigned)height);
    data[n + 4] = 0x81; /* global table of 4 colours */
    n += 7;
    const unsigned char palette[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    memcpy(data + n, palette, sizeof palette);
    n += sizeof palette;
    /* Image descriptor at (0,0), full size, with no local palette and no interlacing. */
    data[n++] = 0x2C;
    put16(data + n, 0);
    put16(data + n + 2, 0);
    put16(data + n + 4, (unsigned)width);
    put16(data + n + 6, (unsigned)height);
    data[n + 8] = 0;
    n += 9;
    data[n++] = 2; /* minimum code size */
    /* GIF data goes in sub-blocks of at most 255 bytes, each led by its length. A zero-length
       block ends the data, then 0x3B ends the file. */
    for (size_t done = 0; done < w.bytes;) {
        const size_t chunk = w.bytes - done > 255 ? 255 : w.bytes - done;
        data[n++] = (unsigned char)chunk;
        memcpy(data + n, codes + done, chunk);
        n += chunk;
        done += chunk;
    }
    data[n++] = 0;
    data[n++] = 0x3B;
    const int rc = write_all(path, data, n);
    free(codes);
    free(data);
    return rc;
}

int fixture_write_jpeg(const char *path, int width, int height)
{
    return fixture_write_jpeg_components(path, width, height, 3);
}

/* Left to right from dark to light red (grey: dark to light; CMYK: the same
 * red in inverted inks), blue at half. */
static void jpeg_fixture_row(unsigned char *row, int width, int components)
{
    for (int x = 0; x < width; ++x) {
        /* Red runs from 0 at the left edge to 255 at the right, e.g. for width 40, x = 39 gives
           39*255/39 = 255. Width 1 divides by 1 so that the divisor is never 0. */
        const unsigned char red = (unsigned char)(x * 255 / (width > 1 ? width - 1 : 1));
        unsigned char *px = row + x * components;
        if (components == 1) {
            px[0] = red;
        } else if (components == 3) {
            px[0] = red;
            px[1] = 0;
            px[2] = 0x80;
        } else {
            px[0] = red;   /* 255 - cyan */
            px[1] = 0;     /* 255 - magenta */
            px[2] = 0x80;  /* 255 - yellow */
            px[3] = 255;   /* 255 - black */
        }
    }
}

int fixture_write_jpeg_components(const char *path, int width, int height, int components)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return 1;
    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = components;
    /* The colour space has to be set before jpeg_set_defaults, which picks its settings from
       in_color_space. */
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (components == 4)
        cinfo.write_Adobe_marker = TRUE;
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    unsigned char *row = malloc((size_t)width * (size_t)components);
    if (!row) {
        jpeg_destroy_compress(&cinfo);
        fclose(f);
        return 1;
    }
    /* Every scanline is the same, so the row is filled once and written height times. */
    jpeg_fixture_row(row, width, components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    free(row);
    return fclose(f) != 0;
}

int fixture_write_prefix(const char *source, const char *path, long length)
{
    FILE *f = fopen(source, "rb");
    if (!f)
        return 1;
    /* At least one byte is asked for, so a zero length still gets a buffer and writes an empty
       file. If the source is shorter than length, only the bytes read are written. */
    unsigned char *data = malloc(length > 0 ? (size_t)length : 1);
    const size_t got = data ? fread(data, 1, (size_t)length, f) : 0;
    fclose(f);
    const int rc = data ? write_all(path, data, got) : 1;
    free(data);
    return rc;
}
