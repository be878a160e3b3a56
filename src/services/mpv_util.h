#pragma once

#include <mpv/client.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mpvutil {

// Asynchronous property write as text; the engine keeps the order of such requests.
int setPropertyAsync(mpv_handle *h, const char *name, const QString &value, quint64 reply = 0);

// Blocking command (engine worker only). Returns the engine's error code (>= 0 on success).
int command(mpv_handle *h, const QStringList &args);

// Blocking command whose result is a node (engine worker only).
int commandNode(mpv_handle *h, const QStringList &args, QVariant *result);

// An engine node as Qt values: maps, lists, strings, bools, numbers, and byte arrays.
QVariant nodeToVariant(const mpv_node *node);

} // namespace mpvutil
