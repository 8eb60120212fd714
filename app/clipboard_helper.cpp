// kalvon-clip: keeps a copied result on the X11 clipboard after Kalvon-五金 has ended.
//
// Under X11 the clipboard's text lives in the process that owns it, so it would vanish with
// the program. When no clipboard manager runs, the program starts this helper as it ends:
// the text arrives on standard input, the helper takes the clipboard, writes one byte to
// standard output once it owns it, and then serves the text until another program takes
// the clipboard (or the X server goes away), and exits. It is detached from whoever started
// the program: its own session, no inherited descriptor kept. Not meant to be run by hand.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxText = 1 << 20;

template <class T>
struct FreeDeleter {
    void operator()(T* pointer) const { std::free(pointer); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Everything above the standard streams was inherited by accident: a pipe held open here
// would keep whoever started the program waiting for its end.
void closeInheritedDescriptors()
{
    if (close_range(3, ~0U, 0) == 0)
        return;
    const long limit = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (limit > 0 ? limit : 1024); ++fd)
        close(fd);
}

void pointAtNull(int fd)
{
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
    }
}

std::string readStandardInput()
{
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while (text.size() <= kMaxText && (got = read(0, buffer, sizeof buffer)) != 0) {
        if (got < 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    pointAtNull(0);
    return text;
}

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class ClipboardServer {
public:
    ClipboardServer(xcb_connection_t* connection, std::string text)
        : m_connection(connection), m_text(std::move(text))
    {
        for (Atom atom : {Clipboard, Targets, Timestamp, Utf8String, Text, TextPlainUtf8, TextPlain,
                          TimeProperty})
            m_atoms[atom] = intern(kAtomNames[atom]);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    }

    // Takes the clipboard; false when it could not.
    bool own()
    {
        m_window = xcb_generate_id(m_connection);
        const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_screen->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &eventMask);
        if (!readServerTime())
            return false;
        xcb_set_selection_owner(m_connection, m_window, m_atoms[Clipboard], m_time);
        Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr));
        return owner && owner->owner == m_window;
    }

    // Serves requests until another program takes the clipboard or the server goes away.
    void serve()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const Reply<xcb_generic_event_t> owned(event);
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_SELECTION_CLEAR)
                return;
            if (type == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        }
    }

private:
    enum Atom {
        Clipboard,
        Targets,
        Timestamp,
        Utf8String,
        Text,
        TextPlainUtf8,
        TextPlain,
        TimeProperty,
        AtomCount
    };
    static constexpr const char* kAtomNames[AtomCount] = {"CLIPBOARD",  "TARGETS",
                                                          "TIMESTAMP",  "UTF8_STRING",
                                                          "TEXT",       "text/plain;charset=utf-8",
                                                          "text/plain", "_KALVON_CLIP_TIME"};

    xcb_atom_t intern(const char* name)
    {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The ownership needs a real time stamp: the server's, from a property change of our own.
    bool readServerTime()
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_atoms[TimeProperty],
                            XCB_ATOM_STRING, 8, 0, "");
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const Reply<xcb_generic_event_t> owned(event);
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                m_time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
                return true;
            }
        }
        return false;
    }

    // Writes the target's data into the requestor's property; false to refuse it.
    bool convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property)
    {
        const auto put = [&](xcb_atom_t type, uint8_t format, std::size_t count, const void* data) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, type,
                                format, static_cast<uint32_t>(count), data);
            return true;
        };
        // What one request can carry, with room for its header; results are a few bytes.
        const std::size_t limit = xcb_get_maximum_request_length(m_connection) * 4 - 64;
        const bool ascii = isAscii(m_text);
        if (target == m_atoms[Targets]) {
            std::vector<xcb_atom_t> targets{m_atoms[Targets], m_atoms[Timestamp],
                                            m_atoms[Utf8String], m_atoms[TextPlainUtf8]};
            if (ascii)
                targets.insert(targets.end(), {XCB_ATOM_STRING, m_atoms[Text], m_atoms[TextPlain]});
            return put(XCB_ATOM_ATOM, 32, targets.size(), targets.data());
        }
        if (target == m_atoms[Timestamp])
            return put(XCB_ATOM_INTEGER, 32, 1, &m_time);
        if (m_text.size() > limit)
            return false;
        if (target == m_atoms[Utf8String] || target == m_atoms[TextPlainUtf8])
            return put(target, 8, m_text.size(), m_text.data());
        if (ascii
            && (target == XCB_ATOM_STRING || target == m_atoms[Text]
                || target == m_atoms[TextPlain]))
            return put(target == m_atoms[TextPlain] ? target : xcb_atom_t{XCB_ATOM_STRING}, 8,
                       m_text.size(), m_text.data());
        return false;
    }

    void answer(const xcb_selection_request_event_t& request)
    {
        // Old clients name no property: the target's name serves as one.
        const xcb_atom_t property =
            request.property == XCB_ATOM_NONE ? request.target : request.property;
        const bool current = request.time == XCB_CURRENT_TIME || request.time >= m_time;
        const bool served = request.selection == m_atoms[Clipboard] && current
                            && convert(request.requestor, request.target, property);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = served ? property : xcb_atom_t{XCB_ATOM_NONE};
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    std::string m_text;
    xcb_atom_t m_atoms[AtomCount] = {};
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
};

}  // namespace

int main()
{
    closeInheritedDescriptors();
    const std::string text = readStandardInput();
    if (text.size() > kMaxText)
        return 1;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    int status = 1;
    if (!xcb_connection_has_error(connection)) {
        ClipboardServer server(connection, text);
        if (server.own()) {
            // Whoever started us may end now: the clipboard is ours.
            const char ready = '1';
            const bool told = write(1, &ready, 1) == 1;
            pointAtNull(1);
            if (told) {
                server.serve();
                status = 0;
            }
        }
    }
    xcb_disconnect(connection);
    return status;
}
