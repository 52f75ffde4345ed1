// Starts a program and reports how long it took until a window whose title holds a given
// text was mapped, seen from the X server's own notifications rather than by polling, so
// the figure carries no polling delay. After a moment for the first paint it reads the
// icon sizes the window carries, ends the program with SIGTERM and reports its peak memory.
//   startup_window_watch TITLE-TEXT PROGRAM [ARGUMENTS...]
// prints one line: milliseconds, peak resident KiB, and the icon sizes ("-" for none).
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// Counted from the program's start. The failure message in main spells out the same 30 s, so
// change both together.
constexpr auto GIVE_UP = std::chrono::seconds(30);
// Slept only after the elapsed time has been taken, so it is not part of the reported figure.
constexpr auto FIRST_PAINT = std::chrono::milliseconds(300);

// xcb hands over replies allocated with malloc, which the caller must release with free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 makes the server create the name if it does not exist yet, so this works before any
// program has used it. A failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms {
    xcb_atom_t netName, utf8, netIcon;
};

// The limit of 4096 counts 32-bit units, so up to 16384 bytes are read. A missing property or one
// of another type gives an empty string. The length is passed on because the value has no
// terminating zero.
std::string property_text(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

// Looks at the UTF-8 title first and asks for the older WM_NAME only if that does not match. An
// empty text matches every window.
bool title_holds(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window,
                 const char* text) {
    return property_text(connection, window, atoms.netName, atoms.utf8).find(text) !=
               std::string::npos ||
           property_text(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).find(text) !=
               std::string::npos;
}

// The sizes in _NET_WM_ICON, each width and height followed by its pixels.
std::string icon_sizes(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, atoms.netIcon, XCB_ATOM_CARDINAL, 0, 1 << 24),
            nullptr),
        &std::free);
    std::string sizes;
    if (!reply || reply->format != 32)
        return "-";
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const size_t count = xcb_get_property_value_length(reply.get()) / 4;
    // Steps from header to header. A 16x16 icon takes 2 + 256 entries, so the next header is at
    // 258; followed by a 32x32 one, the result is "16x16,32x32". The cast keeps the product from
    // wrapping at 32 bits.
    for (size_t at = 0; at + 2 <= count; at += 2 + size_t(data[at]) * data[at + 1]) {
        if (!sizes.empty())
            sizes.push_back(',');
        sizes.append(std::to_string(data[at])).append("x").append(std::to_string(data[at + 1]));
    }
    return sizes.empty() ? "-" : sizes;
}

pid_t start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output is dropped, so that stdout carries just the result line.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // execv does not search PATH, so PROGRAM has to be a path. If it fails, _exit ends the
        // child without flushing stdio buffers copied from the parent, and watch sees a program
        // that ended.
        execv(argv[0], argv);
        _exit(127);
    }
    return child;
}

// Waits for the window; none when the program ended, reaped then, or gave none in time.
xcb_window_t watch(xcb_connection_t* connection, const Atoms& atoms, const char* text, pid_t child,
                   Clock::time_point started, bool& ended) {
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() - started < GIVE_UP) {
        // Empties xcb's own queue before polling: waiting for a title reply can already have moved
        // events off the socket, and poll would not wake for those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            xcb_window_t window = XCB_WINDOW_NONE;
            // The top bit marks events sent by another client; without it 0x93 becomes 19, a map
            // notification.
            const uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_MAP_NOTIFY) {
                window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                // Its title may come after it is mapped.
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                // Asked for before the title is read below, so a title set earlier is found by
                // that read and a later one brings a property event.
                xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
            } else if (kind == XCB_PROPERTY_NOTIFY) {
                window = reinterpret_cast<xcb_property_notify_event_t*>(event)->window;
            }
            if (window != XCB_WINDOW_NONE && title_holds(connection, atoms, window, text))
                return window;
        }
        // WNOHANG gives 0 while the program runs. Any other answer sets ended, which tells main
        // not to signal or wait for the child again.
        ended = waitpid(child, nullptr, WNOHANG) != 0;
        if (ended || xcb_connection_has_error(connection))
            return XCB_WINDOW_NONE;
        // X traffic wakes this at once; the 20 ms only bound how late the program's end or the
        // time limit is noticed.
        poll(&server, 1, 20);
    }
    return XCB_WINDOW_NONE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE-TEXT PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Reports the mapping of the root's direct children. It must be requested before the program
    // starts, and the atom replies awaited below make sure it has been sent by then.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const Atoms atoms{atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"),
                      atom(connection, "_NET_WM_ICON")};

    // Taken before the fork, so the figure includes creating the process and loading the program.
    const Clock::time_point started = Clock::now();
    // argv ends with a null pointer, so argv + 2 is already the terminated list execv needs.
    const pid_t child = start(argv + 2);
    bool ended = false;
    const xcb_window_t window = watch(connection, atoms, argv[1], child, started, ended);
    const auto shown = Clock::now() - started;
    std::string icons;
    if (window != XCB_WINDOW_NONE) {
        std::this_thread::sleep_for(FIRST_PAINT);
        icons = icon_sizes(connection, atoms, window);
    }
    rusage usage{};
    // Also reached after a timeout, so the program is not left running. wait4 reaps this one child
    // and fills in its usage, whose ru_maxrss is in KiB on Linux.
    if (!ended) {
        kill(child, SIGTERM);
        int status = 0;
        wait4(child, &status, 0, &usage);
    }
    xcb_disconnect(connection);
    if (window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "no window titled \"%s\" %s: %s\n", argv[1],
                     ended ? "before the program ended" : "within 30 s", argv[2]);
        return 1;
    }
    std::printf("%.1f %ld %s\n", std::chrono::duration<double, std::milli>(shown).count(),
                usage.ru_maxrss, icons.c_str());
    return 0;
}
