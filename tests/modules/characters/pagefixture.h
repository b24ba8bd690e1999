#pragma once

#include "learningdata/learningtables.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/support/tempfolder.h"
#include "ui/modulepage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <stdexcept>

namespace pelodar::test {

// A page shown on its own, with its own program folder, tables, fake player and error box.
template <class Page> struct PageFixture {
    explicit PageFixture(LearningTables loaded)
        : tables(std::move(loaded)),
          speaker(player), context{tables, player, speaker, [](const QString &) {}}, page(nullptr, context)
    {
        page.resize(583, 470);
        page.show();
    }
    template <class T> T *find(const char *name) { return page.template findChild<T *>(QLatin1String(name)); }
    // A left click near the button's left edge, where its box or text is.
    void click(const char *name)
    {
        auto *button = find<QAbstractButton>(name);
        if (!button)
            throw std::logic_error(name);
        const QPointF at(8, button->height() / 2);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QCoreApplication::sendEvent(button, &event);
        }
    }

    TempProgramFolder folder;
    FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker;
    ModuleContext context;
    Page page;
};

} // namespace pelodar::test
