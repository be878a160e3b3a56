/*
 * Passes dropped URLs straight to the core rule, holding no state.
 */
#include "app/dropped_files.h"

#include "core/video_files.h"

DroppedFiles::DroppedFiles(QObject *parent) : QObject(parent) {}

QString DroppedFiles::firstVideoOf(const QList<QUrl> &urls)
{
    return core::firstVideoOf(urls);
}
