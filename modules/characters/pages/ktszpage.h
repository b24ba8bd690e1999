#pragma once

#include "modules/characters/core/cardstrip.h"
#include "ui/modulepage.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;

namespace pelodar {

class ClickLabel;
class ImageBox;
class SpeedButton;

// The picture cards: a large picture with its Chinese name, English name and pinyin, a strip
// of eight numbered thumbnails of the same category, and a speaker.
class KtszPage : public ModulePage {
    Q_OBJECT
public:
    KtszPage(QWidget *parent, ModuleContext &context);

    CardStrip &strip() { return m_strip; }

    // Lists the categories and the first category's cards.
    void tablesLoaded() override;
    // Opening the module puts the category box back on its first category.
    void opened() override;

public slots:
    void cmb_lbChange();
    void btn_ktsz_nextClick();
    void btn_ktsz_preClick();
    void img_smallClick(int slot);
    void btn_small_nextClick();
    void btn_small_preClick();
    void TntImage8Click();
    void lbl_tpmcClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    template <class Handler> void run(Handler &&handler);
    void refresh();

    CardStrip m_strip;
    bool m_started = false;

    QComboBox *m_categories = nullptr;
    QListWidget *m_cards = nullptr;
    ImageBox *m_picture = nullptr;
    ClickLabel *m_name = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_english = nullptr;
    QLabel *m_pinyin = nullptr;
    SpeedButton *m_pre = nullptr;
    SpeedButton *m_next = nullptr;
    SpeedButton *m_smallPre = nullptr;
    SpeedButton *m_smallNext = nullptr;
    std::array<ImageBox *, CardPageState::kSlots> m_thumbnails{};
    std::array<QLabel *, CardPageState::kSlots> m_slotNumbers{};
    QFrame *m_frame = nullptr;
};

} // namespace pelodar
