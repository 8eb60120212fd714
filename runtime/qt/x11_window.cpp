/*
 * Talks straight to the X server over Qt's own XCB connection for requests Qt has no call for:
 * emptying a window's title properties, asking whether the left button is still down, and
 * cancelling a move the window manager is running. Each public function first asks x11Connection
 * for the connection. When the platform is not xcb it returns at once, or answers true, so callers
 * need no platform test of their own.
 */
#include "runtime/qt/x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

// Null unless Qt runs on its xcb platform plugin; the X11 native interface may be missing even
// then.
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One round trip to the server per call. XCB_ATOM_NONE comes back when no reply arrives. XCB
// replies are heap blocks the caller releases with free.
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
    // A widget without a native window has no properties to change, and calling winId on it would
    // create one.
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Qt never leaves a title empty: it falls back to the application's name, which task
    // switchers and screen readers would then show.
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    const xcb_atom_t netName = internAtom(connection, "_NET_WM_NAME");
    // _NET_WM_NAME is written only when both atoms could be interned. WM_NAME uses predefined
    // atoms and is replaced in every case.
    if (utf8 != XCB_ATOM_NONE && netName != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, "");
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
    // A failed query counts as held, the same answer as when there is no connection.
    const bool held = !pointer || (pointer->mask & XCB_BUTTON_MASK_1);
    std::free(pointer);
    return held;
}

void cancelSystemMove(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    // The action goes in data32[2], the button in data32[3] and the source indication in
    // data32[4]; the pointer coordinates in data32[0] and data32[1] stay zero from the
    // value-initialisation.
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
    // Sent to the root window with the substructure masks, so the window manager receives the
    // request rather than the window itself.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace rt
