/*
 * Inflates a compressed body through one zlib stream that lives across calls, so pieces must be
 * decoded in order. zlib is started by the first decode call that has enough bytes to choose the
 * header type. After a failure or an exceeded limit, later calls return false at once.
 */
#include "kit/net/ContentDecoder.h"

#include <zlib.h>

#include <utility>

namespace kit {

struct ContentDecoder::Stream {
    z_stream z {};
};

ContentDecoder::ContentDecoder(Format format)
    : m_format(format)
    , m_stream(std::make_unique<Stream>())
{
}

ContentDecoder::~ContentDecoder()
{
    if (m_started)
        inflateEnd(&m_stream->z);
}

std::unique_ptr<ContentDecoder> ContentDecoder::forContentEncoding(const QByteArray &contentEncoding)
{
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding == "gzip" || coding == "x-gzip")
        return std::make_unique<ContentDecoder>(Format::Gzip);
    if (coding == "deflate")
        return std::make_unique<ContentDecoder>(Format::Deflate);
    // A list such as "gzip, br" gets no decoder either.
    return nullptr;
}

bool ContentDecoder::begin(int windowBits)
{
    m_started = inflateInit2(&m_stream->z, windowBits) == Z_OK;
    return m_started;
}

bool ContentDecoder::decode(const QByteArray &piece, QByteArray &decoded, qint64 limit)
{
    const qsizetype start = decoded.size();
    if (m_failed)
        return false;
    QByteArray input = piece;
    if (!m_started) {
        if (m_format == Format::Gzip) {
            // 15 is the largest window (32 KB); adding 16 expects a gzip wrapper, and a negative
            // value below means raw deflate.
            if (!begin(15 + 16))
                return !(m_failed = true);
        } else {
            // A zlib stream starts with a two-byte header whose value is a
            // multiple of 31 and names the deflate method; anything else is raw.
            m_pending += piece;
            if (m_pending.size() < 2)
                return true;
            const auto first = uchar(m_pending[0]), second = uchar(m_pending[1]);
            // For example 0x78 0x9c: the low four bits are 8, and 0x789c is 30876 = 31 * 996, so
            // it is zlib.
            const bool zlibHeader = (first & 0x0f) == Z_DEFLATED && ((first << 8) | second) % 31 == 0;
            if (!begin(zlibHeader ? 15 : -15))
                return !(m_failed = true);
            input = std::exchange(m_pending, QByteArray());
        }
    }

    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(input.data());
    z.avail_in = uInt(input.size());
    char out[16384];
    for (;;) {
        if (m_ended) {
            if (z.avail_in == 0)
                break;
            // Another gzip member follows; bytes after a deflate stream are an error.
            if (m_format != Format::Gzip || inflateReset(&z) != Z_OK)
                return !(m_failed = true);
            m_ended = false;
        }
        z.next_out = reinterpret_cast<Bytef *>(out);
        z.avail_out = sizeof out;
        const int result = inflate(&z, Z_NO_FLUSH);
        decoded.append(out, qsizetype(sizeof out - z.avail_out));
        // Counted per call and checked after each buffer: with a limit of 1000, a huge piece stops
        // after at most 16384 bytes.
        if (limit >= 0 && decoded.size() - start > limit) {
            m_failed = true; // the rest of the stream stays unread
            return true;
        }
        if (result == Z_STREAM_END) {
            m_ended = true;
            continue;
        }
        if (result == Z_BUF_ERROR)
            break; // needs more input
        if (result != Z_OK)
            return !(m_failed = true);
        // A full buffer may leave output waiting inside zlib even with no input left, so go round
        // again; if nothing was waiting, Z_BUF_ERROR ends the loop.
        if (z.avail_in == 0 && z.avail_out != 0)
            break;
    }
    return true;
}

} // namespace kit
