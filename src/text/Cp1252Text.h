#pragma once
// Windows-1252 text of the list file and pages <-> QString. Needs Qt's core
// only, so the file readers and the windows share it.
#include <QString>

#include <string>

namespace lq {

QString FromCp1252(const std::string& bytes);
// Converts; returns false and names the first character Windows-1252 cannot
// hold in `bad` when there is one (bytes is then left unchanged).
bool ToCp1252(const QString& text, std::string& bytes, QString* bad = nullptr);
// Converts, replacing what cannot be held by '?'. For texts the program made.
std::string ToCp1252Lossy(const QString& text);

} // namespace lq
