// GIO's headers first: Qt defines "signals" as a macro, and GIO has members by that name.
#include <gio/gio.h>

#include "store/trash.h"

#include <QFile>

#include <optional>

#include <dlfcn.h>

namespace store {

namespace {

// GIO trashes as the desktop's file managers do: it picks the trash by the freedesktop
// rules, stops with an error where that trash cannot take the file (Qt 6.4 tries new names
// for ever), and records a stick's files relative to the stick's top, so they can be put
// back wherever the stick is mounted next.
struct Gio {
    decltype(&g_vfs_get_local) vfs_get_local;
    decltype(&g_vfs_get_file_for_path) file_for_path;
    decltype(&g_file_trash) trash;
    decltype(&g_object_unref) object_unref;
    decltype(&g_error_free) error_free;
};

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded at the first removal, not linked: GIO's libraries would slow every start-up.
const Gio* gio() {
    static const std::optional<Gio> loaded = []() -> std::optional<Gio> {
        void* library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        Gio g{};
        if (!resolve(library, "g_vfs_get_local", g.vfs_get_local) ||
            !resolve(library, "g_vfs_get_file_for_path", g.file_for_path) ||
            !resolve(library, "g_file_trash", g.trash) ||
            !resolve(library, "g_object_unref", g.object_unref) ||
            !resolve(library, "g_error_free", g.error_free))
            return std::nullopt;
        return g;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

bool move_to_trash(const QString& path) {
    const Gio* g = gio();
    if (!g)
        return false;
    // The local file system's own GFile: the default one would load GIO's modules, D-Bus
    // clients among them, only to hand back the same.
    GFile* file = g->file_for_path(g->vfs_get_local(), QFile::encodeName(path).constData());
    GError* error = nullptr;
    const bool trashed = g->trash(file, nullptr, &error);
    if (error)
        g->error_free(error);
    g->object_unref(file);
    return trashed;
}

} // namespace store
