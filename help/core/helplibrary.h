#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

namespace pelodar {

// The commands the program gives the help viewer.
inline constexpr int kHelpDisplayTopic = 0;
inline constexpr int kHelpInitialize = 28;

// The help viewer as the program calls it: one entry point taking an owner window, a request
// (help file + "::" + topic), a command and its data.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual quintptr HtmlHelp(QObject *owner, const QString &request, int command, quintptr data) = 0;
};

// Loads the viewer; nullptr when it cannot be loaded.
using HelpViewerLoader = std::function<std::unique_ptr<HelpViewer>()>;

// The program-wide viewer state: loaded on the first request and initialised once, then kept
// until the program ends. A load that failed is tried again on the next request.
class HelpLibrary {
public:
    explicit HelpLibrary(HelpViewerLoader loader);
    ~HelpLibrary();

    // Raises AppError when the viewer cannot be loaded.
    quintptr OpenHelpTopic(QObject *owner, const QString &request, int command, quintptr data);

    bool loaded() const { return m_viewer != nullptr; }
    quintptr cookie() const { return m_cookie; }

private:
    HelpViewerLoader m_loader;
    std::unique_ptr<HelpViewer> m_viewer;
    quintptr m_cookie = 0;
};

} // namespace pelodar
