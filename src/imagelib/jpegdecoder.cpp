#include "imagelib/jpegdecoder.h"

#include <QImageReader>

#include <csetjmp>
#include <cstdio>
// jpeglib.h expects FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace qv::imagelib {

namespace {

// libjpeg's default error_exit prints and calls exit(); ours jumps back to the
// decoder, which cleans up and reports the message.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

extern "C" void jpegErrorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are not printed; a premature end of data is remembered so that a
// half-grey picture of a cut file is not passed off as a good one.
extern "C" void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    if (level < 0) {
        if (cinfo->err->msg_code == JWRN_JPEG_EOF && !err->truncated) {
            err->truncated = true;
            (*cinfo->err->format_message)(cinfo, err->message);
        }
        ++cinfo->err->num_warnings;
    }
}

extern "C" void jpegOutputMessage(j_common_ptr) {}

void convertCmykRow(const JSAMPLE *in, uchar *out, int width, bool inverted)
{
    auto *px = reinterpret_cast<QRgb *>(out);
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        // Adobe writes CMYK inverted: the stored values are already 255 - ink.
        px[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Everything between setjmp and a possible longjmp lives in *cinfo, *err and
// *image, which are reached through pointers, so no local needs volatile.
bool runDecompress(jpeg_decompress_struct *cinfo, ErrorManager *err, const QByteArray *data, QImage *image)
{
    if (setjmp(err->jump))
        return false;

    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char *>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);

    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(cinfo);

    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    // The same ceiling as Qt's image reader, so a damaged header claiming a
    // huge picture is refused alike in every format.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limitBytes > 0 && qint64(width) * height * 4 > limitBytes) {
        qsnprintf(err->message, sizeof err->message, "Picture too large (%d x %d)", width, height);
        return false;
    }
    *image = QImage(width, height, cmyk ? QImage::Format_RGB32 : QImage::Format_RGB888);
    if (image->isNull()) {
        qsnprintf(err->message, sizeof err->message, "Picture too large (%d x %d)", width, height);
        return false;
    }
    QByteArray cmykRow(cmyk ? width * 4 : 0, Qt::Uninitialized);
    const bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykRow.data()) : image->scanLine(y);
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            break;
        if (cmyk)
            convertCmykRow(row, image->scanLine(y), width, inverted);
        if (err->truncated)
            return false;
    }
    jpeg_finish_decompress(cinfo);
    return !err->truncated;
}

} // namespace

JpegDecodeResult decodeJpeg(const QByteArray &data)
{
    JpegDecodeResult result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("The file is empty");
        return result;
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegErrorExit;
    err.pub.emit_message = jpegEmitMessage;
    err.pub.output_message = jpegOutputMessage;

    const bool ok = runDecompress(&cinfo, &err, &data, &result.image);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        result.image = QImage();
        result.error = QString::fromLocal8Bit(err.message);
        if (result.error.isEmpty())
            result.error = QStringLiteral("Bad JPEG data");
    }
    return result;
}

} // namespace qv::imagelib
