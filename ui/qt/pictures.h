// The built-in pictures as Qt pixmaps. Reading one decodes nothing; a name that is not
// there gives a null pixmap.
#pragma once

#include <QPixmap>

#include <string_view>

namespace ui {

QPixmap picture(std::string_view name);

}  // namespace ui
