#pragma once
// Between Qt's strings and Lumo's byte strings, for the window code.
#include "convert/AnsiText.h"

#include <QFile>
#include <QString>

#include <string>

namespace lumo {

// The application title: the window's caption and that of its message boxes.
inline const QString kTitle = QStringLiteral("Lumo");

// A local path as the kernel keeps it (the desktop's file-name encoding).
inline AnsiText ToBytes(const QString& localPath) {
    const QByteArray bytes = QFile::encodeName(localPath);
    return AnsiText(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Lumo's own texts and messages are UTF-8.
inline QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace lumo
