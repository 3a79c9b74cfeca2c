#pragma once

#include <QByteArray>

#include <memory>

namespace kit {

// Streaming inflate of a compressed HTTP body, fed piece by piece as it
// arrives. "deflate" is read as a zlib stream or, as some servers send it, as
// raw deflate data; "gzip" may hold several members one after the other.
class ContentDecoder {
public:
    enum class Format { Gzip, Deflate };

    explicit ContentDecoder(Format format);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder &) = delete;
    ContentDecoder &operator=(const ContentDecoder &) = delete;

    // The decoder for a Content-Encoding value, or null for one kit leaves alone.
    static std::unique_ptr<ContentDecoder> forContentEncoding(const QByteArray &contentEncoding);

    // Appends what piece decodes to; false once the data is found corrupt.
    // With a limit (not negative) it stops as soon as it has appended more
    // than limit bytes, so a small piece that inflates to a huge one is never
    // held whole; the caller then sees decoded grown by more than limit, and
    // the decoder refuses any more data.
    bool decode(const QByteArray &piece, QByteArray &decoded, qint64 limit = -1);
    // True when the compressed stream ended where the body ended.
    bool isComplete() const { return m_ended; }

private:
    struct Stream;
    bool begin(int windowBits);

    Format m_format;
    std::unique_ptr<Stream> m_stream;
    QByteArray m_pending; // a deflate body's first bytes, until its kind is known
    bool m_started { false };
    bool m_ended { false };
    bool m_failed { false };
};

} // namespace kit
