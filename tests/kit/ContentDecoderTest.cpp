/*
 * Checks that a streaming decoder turns gzip, zlib and raw deflate bytes back into the original
 * text, whatever the size of the pieces they arrive in. The parameterised tests compress a sample,
 * pick a decoder by Content-Encoding name and feed it the result; the plain tests cover joined
 * gzip members, bad input and names without a decoder. A decoder carries its state from one
 * decode() call to the next and appends to the caller's buffer, so a new stream needs a new
 * decoder.
 */
#include "http/HttpCompression.h"
#include "kit/net/ContentDecoder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using kit::ContentDecoder;

namespace {

// 55 bytes a line, 22,000 in all: more than the 16 KiB buffer that the limit test allows for.
const QByteArray text = QStringLiteral("Таблица: 1. Динамо 30; 2. Шахтар 28\n").toUtf8().repeated(400);

struct DecoderCase {
    const char *name;
    const char *contentEncoding;
    HttpCompression::Format format;
};

void PrintTo(const DecoderCase &c, std::ostream *out) { *out << c.name; }

class ContentDecoderTest : public ::testing::TestWithParam<DecoderCase> { };

// Stops at the first piece the decoder refuses and returns what was decoded up to then. mid()
// shortens the last piece by itself.
QByteArray decodeInPieces(ContentDecoder &decoder, const QByteArray &encoded, qsizetype pieceSize, bool *ok)
{
    QByteArray decoded;
    *ok = true;
    for (qsizetype at = 0; at < encoded.size() && *ok; at += pieceSize)
        *ok = decoder.decode(encoded.mid(at, pieceSize), decoded);
    return decoded;
}

} // namespace

TEST_P(ContentDecoderTest, DecodesWholeOrByteByByte)
{
    const QByteArray encoded = HttpCompression::compress(text, GetParam().format);
    for (const qsizetype pieceSize : { encoded.size(), qsizetype(1), qsizetype(1000) }) {
        auto decoder = ContentDecoder::forContentEncoding(GetParam().contentEncoding);
        ASSERT_TRUE(decoder);
        bool ok = false;
        EXPECT_EQ(decodeInPieces(*decoder, encoded, pieceSize, &ok), text) << "pieces of " << pieceSize;
        EXPECT_TRUE(ok);
        EXPECT_TRUE(decoder->isComplete());
    }
}

TEST_P(ContentDecoderTest, TruncatedStreamIsNotComplete)
{
    const QByteArray encoded = HttpCompression::compress(text, GetParam().format);
    auto decoder = ContentDecoder::forContentEncoding(GetParam().contentEncoding);
    QByteArray decoded;
    // Half a stream is no error, since more could follow. Only isComplete() tells a caller that
    // the body was cut short.
    EXPECT_TRUE(decoder->decode(encoded.left(encoded.size() / 2), decoded));
    EXPECT_FALSE(decoder->isComplete());
}

// The last two cases reach the decoder under the same name but for case, so it has to tell zlib
// from raw deflate by the data.
INSTANTIATE_TEST_SUITE_P(ContentDecoder, ContentDecoderTest,
    ::testing::Values(DecoderCase { "Gzip", "gzip", HttpCompression::Format::Gzip },
        DecoderCase { "XGzip", "x-gzip", HttpCompression::Format::Gzip },
        DecoderCase { "ZlibDeflate", "deflate", HttpCompression::Format::Zlib },
        DecoderCase { "RawDeflate", "Deflate", HttpCompression::Format::Raw }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ContentDecoder, ReadsGzipMembersOneAfterTheOther)
{
    const QByteArray encoded = HttpCompression::compress("first ", HttpCompression::Format::Gzip)
        + HttpCompression::compress("second", HttpCompression::Format::Gzip);
    ContentDecoder decoder(ContentDecoder::Format::Gzip);
    QByteArray decoded;
    EXPECT_TRUE(decoder.decode(encoded, decoded));
    EXPECT_EQ(decoded, "first second");
    EXPECT_TRUE(decoder.isComplete());
}

TEST(ContentDecoder, RejectsCorruptDataAndBytesAfterTheEnd)
{
    QByteArray decoded;
    ContentDecoder corrupt(ContentDecoder::Format::Gzip);
    EXPECT_FALSE(corrupt.decode("this is not gzip", decoded));
    // A failure is final: sound gzip data is refused afterwards too.
    EXPECT_FALSE(corrupt.decode(HttpCompression::compress("late", HttpCompression::Format::Gzip), decoded));

    // Unlike gzip, a deflate body has nothing that may follow it, so extra bytes fail the call.
    ContentDecoder trailing(ContentDecoder::Format::Deflate);
    EXPECT_FALSE(trailing.decode(HttpCompression::compress("body", HttpCompression::Format::Zlib) + "junk", decoded));
}

TEST(ContentDecoder, LeavesOtherEncodingsAlone)
{
    EXPECT_FALSE(ContentDecoder::forContentEncoding("identity"));
    EXPECT_FALSE(ContentDecoder::forContentEncoding("br"));
    EXPECT_FALSE(ContentDecoder::forContentEncoding(""));
}

TEST_P(ContentDecoderTest, StopsJustPastALimitWhateverThePieceInflatesTo)
{
    // Four MiB of zeros compress to a few KiB: one piece, far past the limit.
    const QByteArray bomb = HttpCompression::compress(QByteArray(4 * 1024 * 1024, '\0'), GetParam().format);
    constexpr qint64 limit = 100000;
    auto decoder = ContentDecoder::forContentEncoding(GetParam().contentEncoding);
    // These seven bytes are subtracted below, so that only decoded output is measured.
    QByteArray decoded("already");
    // Passing the limit still returns true, with 100,001 to 116,384 bytes added, so the caller
    // must compare sizes. Only the next call fails.
    EXPECT_TRUE(decoder->decode(bomb, decoded, limit));
    EXPECT_GT(decoded.size() - 7, limit);
    EXPECT_LE(decoded.size() - 7, limit + 16 * 1024) << "no more than one buffer past the limit";
    EXPECT_FALSE(decoder->decode(bomb, decoded, limit));

    // Below the limit everything decodes.
    auto within = ContentDecoder::forContentEncoding(GetParam().contentEncoding);
    QByteArray whole;
    // The limit equals the output, 22,000 bytes: reaching it is not passing it.
    EXPECT_TRUE(within->decode(HttpCompression::compress(text, GetParam().format), whole, text.size()));
    EXPECT_EQ(whole, text);
    EXPECT_TRUE(within->isComplete());
}
