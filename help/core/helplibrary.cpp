#include "help/core/helplibrary.h"

#include "learningdata/apperror.h"

namespace pelodar {

HelpLibrary::HelpLibrary(HelpViewerLoader loader) : m_loader(std::move(loader)) {}

HelpLibrary::~HelpLibrary() = default;

quintptr HelpLibrary::OpenHelpTopic(QObject *owner, const QString &request, int command, quintptr data)
{
    if (!m_viewer) {
        m_viewer = m_loader ? m_loader() : nullptr;
        if (!m_viewer)
            throw AppError(u"The help viewer is not installed!\r Help cannot be displayed!"_qs);
        m_viewer->HtmlHelp(nullptr, QString(), kHelpInitialize, reinterpret_cast<quintptr>(&m_cookie));
    }
    return m_viewer->HtmlHelp(owner, request, command, data);
}

} // namespace pelodar
