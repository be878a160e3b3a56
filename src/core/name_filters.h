#pragma once

#include <QString>
#include <QStringList>

namespace core {

// A file dialog's name filter whose patterns match letters in any case: "Video (*.mp4 *.mkv)"
// becomes "Video (*.[mM][pP]4 *.[mM][kK][vV])"; a filter without a "(…)" part is all pattern.
// Letters already inside a "[…]" set are left alone. Qt's own file dialog and the GTK one
// match patterns case-sensitively, while cameras name their files CLIP.MP4.
QString anyCaseNameFilter(const QString &filter);

// The filters a file dialog offers for the given name filters: entries already in the
// "Label (*.a *.b)" form stay as they are; bare patterns ("*.mp4") together are the one entry
// "Video (…)". With anyCase, every entry goes through anyCaseNameFilter.
QStringList dialogNameFilters(const QStringList &nameFilters, bool anyCase);

} // namespace core
