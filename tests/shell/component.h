#pragma once
// For the tools that drive the real window (screenshots, the glyph walk): the window's component
// of that name and class. A missing one ends the tool, as every later step would fail without it.
#include <QWidget>

namespace pelodar {

template <class T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

} // namespace pelodar
