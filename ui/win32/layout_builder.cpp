#include "ui/win32/layout_builder.h"

#include "runtime/gbk.h"
#include "runtime/win32/text.h"
#include "ui/picture_data.h"

#include <string>

namespace ui {
namespace {

using rt::win32::ControlKind;
using rt::win32::Pixels;
using rt::win32::wideFromUtf8;

COLORREF colour(std::uint32_t rgb)
{
    if (rgb == kSystemFace)
        return ::GetSysColor(COLOR_BTNFACE);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Pixels pixelsOf(std::string_view name)
{
    const EmbeddedPicture* picture = findPicture(name);
    if (!picture)
        return {};
    return {picture->width, picture->height, picture->pixels};
}

ControlKind kindOf(Kind kind)
{
    switch (kind) {
    case Kind::Frame: return ControlKind::Frame;
    case Kind::Line: return ControlKind::Line;
    case Kind::Label: return ControlKind::Label;
    case Kind::EditBox: return ControlKind::EditBox;
    case Kind::MultiLineEdit: return ControlKind::MultiLineEdit;
    case Kind::PictureButton: return ControlKind::PictureButton;
    case Kind::ComboBox: return ControlKind::ComboBox;
    case Kind::ListView: return ControlKind::ListView;
    case Kind::CheckBox: return ControlKind::CheckBox;
    case Kind::Timer: return ControlKind::Timer;
    }
    return ControlKind::Frame;
}

rt::win32::TextAlign alignOf(Align align, rt::win32::TextAlign fallback)
{
    switch (align) {
    case Align::Left: return rt::win32::TextAlign::Left;
    case Align::Centre: return rt::win32::TextAlign::Centre;
    case Align::Right: return rt::win32::TextAlign::Right;
    case Align::Default: break;
    }
    return fallback;
}

rt::win32::ControlSpec specOf(const ControlRow& row)
{
    const StyleRow& style = styleOf(row.style);
    rt::win32::ControlSpec spec;
    spec.name = row.name;
    spec.kind = kindOf(row.kind);
    spec.container = row.container;
    spec.left = row.left;
    spec.top = row.top;
    spec.width = row.width;
    spec.height = row.height;
    spec.caption = wideFromUtf8(row.caption);
    spec.font = rt::win32::songFont(style.fontPixels, style.bold);
    spec.text = colour(style.text);
    spec.back = colour(style.back);
    spec.line = colour(style.line);
    spec.fill = colour(style.fill);
    spec.engraved = style.engraved;
    const auto fallback =
        row.kind == Kind::EditBox ? rt::win32::TextAlign::Right : rt::win32::TextAlign::Left;
    spec.align = alignOf(row.options.align, fallback);
    spec.mode = row.options.mode;
    spec.hidden = row.options.hidden;
    spec.sunkenBorder = row.options.border == Border::ShallowSunken;
    spec.maxLength = row.options.maxLength;
    spec.checked = row.options.checked;
    spec.tag = rt::utf8ToGbk(row.options.tag);
    spec.interval = row.options.interval;
    spec.accessibleName = wideFromUtf8(row.options.accessibleName);
    if (row.kind == Kind::PictureButton) {
        for (std::size_t face = 0; face < spec.faces.size(); ++face)
            spec.faces[face] = pixelsOf(facePictureName(row.options.faces, face));
    }
    for (const Column& column : row.options.columns)
        spec.columns.emplace_back(wideFromUtf8(column.header), column.width);
    for (const LayoutRow& cells : row.options.rows)
        spec.rows.push_back({rt::utf8ToGbk(cells[0]), rt::utf8ToGbk(cells[1]),
                             rt::utf8ToGbk(cells[2]), rt::utf8ToGbk(cells[3])});
    spec.rowHeight = row.options.rowHeight;
    spec.dropExtent = row.options.dropExtent;
    return spec;
}

// One icon of each kind for the whole run.
HICON windowIcon(bool taskBar)
{
    static const HICON program = rt::win32::iconOf(pixelsOf("kalvon"));
    static const HICON log = rt::win32::iconOf(pixelsOf("log_window"));
    return taskBar ? program : log;
}

}  // namespace

rt::win32::TopWindow* buildWin32Window(const WindowLayout& layout, const rt::EventSink& sink)
{
    rt::win32::WindowSpec spec;
    spec.id = layout.id;
    spec.width = layout.width;
    spec.height = layout.height;
    spec.taskBar = layout.taskBar;
    spec.dragAnywhere = layout.dragAnywhere;
    spec.background = pixelsOf("background");
    spec.icon = windowIcon(layout.taskBar);
    auto* window = new rt::win32::TopWindow(spec, sink);
    for (const ControlRow& row : layout.controls)
        window->addControl(specOf(row));
    return window;
}

}  // namespace ui
