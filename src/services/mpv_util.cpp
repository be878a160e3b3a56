/*
 * Passes Qt strings to the engine as UTF-8 and turns its replies into Qt values. Both blocking
 * commands keep their argument bytes in a local helper until the engine returns. The node variant
 * also copies the reply into a QVariant before freeing the engine's memory.
 */
#include "services/mpv_util.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <vector>

namespace mpvutil {

int setPropertyAsync(mpv_handle *h, const char *name, const QString &value, quint64 reply)
{
    const QByteArray utf8 = value.toUtf8();
    const char *data = utf8.constData();
    // The string format takes the address of a char pointer, hence &data.
    return mpv_set_property_async(h, reply, name, MPV_FORMAT_STRING, &data);
}

namespace {
struct CArgs
{
    explicit CArgs(const QStringList &args)
    {
        storage.reserve(args.size());
        for (const QString &a : args)
            storage.push_back(a.toUtf8());
        // These pointers borrow from storage, so they hold only while this object lives.
        for (const QByteArray &b : storage)
            ptrs.push_back(b.constData());
        // mpv_command finds the end of the arguments by this null; commandNode passes a count
        // instead.
        ptrs.push_back(nullptr);
    }
    std::vector<QByteArray> storage;
    std::vector<const char *> ptrs;
};
} // namespace

int command(mpv_handle *h, const QStringList &args)
{
    CArgs c(args);
    return mpv_command(h, c.ptrs.data());
}

int commandNode(mpv_handle *h, const QStringList &args, QVariant *result)
{
    CArgs c(args);
    std::vector<mpv_node> items(args.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = const_cast<char *>(c.ptrs[i]);
    }
    mpv_node_list list{int(args.size()), items.data(), nullptr};
    mpv_node in;
    in.format = MPV_FORMAT_NODE_ARRAY;
    in.u.list = &list;
    mpv_node out;
    const int err = mpv_command_node(h, &in, &out);
    // On failure there is no reply to free, and *result keeps its old value.
    if (err >= 0) {
        if (result)
            *result = nodeToVariant(&out);
        mpv_free_node_contents(&out);
    }
    return err;
}

QVariant nodeToVariant(const mpv_node *node)
{
    switch (node->format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node->u.string);
    case MPV_FORMAT_FLAG:
        return bool(node->u.flag);
    case MPV_FORMAT_INT64:
        return qlonglong(node->u.int64);
    case MPV_FORMAT_DOUBLE:
        return node->u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node->u.list->num; ++i)
            list.append(nodeToVariant(&node->u.list->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        // Nested nodes recurse; should a key repeat, the later value replaces the earlier one.
        for (int i = 0; i < node->u.list->num; ++i)
            map.insert(QString::fromUtf8(node->u.list->keys[i]),
                       nodeToVariant(&node->u.list->values[i]));
        return map;
    }
    case MPV_FORMAT_BYTE_ARRAY:
        // Copies the bytes, so the result outlives the node.
        return QByteArray(static_cast<const char *>(node->u.ba->data), int(node->u.ba->size));
    default:
        return {};
    }
}

} // namespace mpvutil
