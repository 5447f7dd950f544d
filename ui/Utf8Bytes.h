#pragma once

#include <QString>

#include <string>

// The records carry raw bytes; the windows read and write them as UTF-8 over
// their full length, embedded zero bytes included.
inline QString fromUtf8Bytes(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

inline std::string toUtf8Bytes(const QString& text)
{
    return text.toUtf8().toStdString();
}
