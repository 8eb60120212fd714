#include "runtime/qt/x11_desktop.h"

#include <QtGui/qguiapplication_platform.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void clearWindowNames(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Qt never leaves a title empty: it falls back to the application's name, which task
    // switchers and screen readers would then show.
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    const xcb_atom_t netName = internAtom(connection, "_NET_WM_NAME");
    if (utf8 != XCB_ATOM_NONE && netName != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    xcb_flush(connection);
}

}  // namespace rt

namespace rt {

bool leftButtonHeld()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    const bool held = !pointer || (pointer->mask & XCB_BUTTON_MASK_1);
    std::free(pointer);
    return held;
}

void cancelSystemMove(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    constexpr uint32_t kMoveResizeCancel = 11;
    constexpr uint32_t kLeftButton = 1;
    constexpr uint32_t kFromApplication = 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = internAtom(connection, "_NET_WM_MOVERESIZE");
    message.data.data32[2] = kMoveResizeCancel;
    message.data.data32[3] = kLeftButton;
    message.data.data32[4] = kFromApplication;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace rt

namespace rt {
namespace {

xcb_window_t selectionOwner(xcb_connection_t* connection, const char* selection)
{
    const xcb_atom_t atom = internAtom(connection, selection);
    if (atom == XCB_ATOM_NONE)
        return XCB_NONE;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_NONE};
    std::free(reply);
    return owner;
}

// Whether the server says the clipboard is held by a window of this connection: Qt learns
// that another program took it only when its event loop runs.
bool weOwnTheClipboard(xcb_connection_t* connection)
{
    const xcb_window_t owner = selectionOwner(connection, "CLIPBOARD");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return owner != XCB_NONE && (owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written,
                                static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}

// Starts the helper in a session of its own, the text on its standard input; returns the
// descriptor on which it reports that it owns the clipboard, or -1.
int startHelper(const QByteArray& helperPath, const QByteArray& text)
{
    int input[2];
    int ready[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(ready, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return -1;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input[0], 0);
    posix_spawn_file_actions_adddup2(&files, ready[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* const argv[] = {const_cast<char*>(helperPath.constData()), nullptr};
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, helperPath.constData(), &files, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(ready[1]);
    if (failed != 0) {
        close(input[1]);
        close(ready[0]);
        return -1;
    }
    // The helper reads all of it before it connects; a broken pipe must not end us.
    const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
    writeAll(input[1], text);
    signal(SIGPIPE, previous);
    close(input[1]);
    return ready[0];
}

}  // namespace

void keepClipboardAfterExit(const QString& helper)
{
    xcb_connection_t* connection = x11Connection();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!connection || !clipboard)
        return;
    if (!clipboard->ownsClipboard() || !weOwnTheClipboard(connection))
        return;
    if (selectionOwner(connection, "CLIPBOARD_MANAGER") != XCB_NONE)
        return;  // Qt hands the text to the manager as it closes its connection
    const int ready = startHelper(QFile::encodeName(helper), clipboard->text().toUtf8());
    if (ready < 0)
        return;
    // Until the helper owns the clipboard, the text is still ours to serve: wait for its
    // word, a bounded time. It writes one byte, or ends without a word when it cannot.
    pollfd wait{ready, POLLIN, 0};
    constexpr int kPatienceMs = 3000;
    while (poll(&wait, 1, kPatienceMs) < 0 && errno == EINTR) {
    }
    close(ready);
}

}  // namespace rt
