/*
 * Compresses a whole body in one deflate call and gives an empty array when zlib fails.
 */
#include "http/HttpCompression.h"

#include <zlib.h>

QByteArray HttpCompression::compress(const QByteArray &data, Format format)
{
    // zlib picks the wrapper from this number: 15 is a 32 KB window with a zlib header, 16 more
    // asks for gzip, a negative value for bare deflate data.
    const int windowBits = format == Format::Gzip ? 15 + 16 : format == Format::Zlib ? 15 : -15;
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Sized for the worst case, because a single Z_FINISH call must fit all its output here.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}
