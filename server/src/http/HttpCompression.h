#pragma once

#include <QByteArray>

// zlib compression of a reply body in the three forms servers send.
class HttpCompression {
public:
    enum class Format { Gzip, Zlib, Raw };
    static QByteArray compress(const QByteArray &data, Format format);
};
