#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace pelodar {

// The five kinds of component whose captions the language files set. Each kind is its own
// class so the loader can tell them from the other widgets (plain labels, images, edits),
// which are never captioned. A label whose text a page fills (a character, a card's name, a
// number) is a plain label even where the language files carry an entry for its name, so
// that a language change cannot overwrite what the page shows.
class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr, const QString &name = {}, const QString &caption = {});
};

// A label that reports clicks (press and release inside), pointer moves and the pointer
// leaving it, and keeps the moves to itself so that the panel beneath does not take them for
// its free area.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr, const QString &name = {});

signals:
    void clicked();
    void pressed(Qt::MouseButton button);
    void mouseMoved();
    void pointerLeft();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_pressed = false;
};

class CaptionLabel : public ClickLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget *parent = nullptr, const QString &name = {}, const QString &caption = {});
};

class CaptionCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CaptionCheckBox(QWidget *parent = nullptr, const QString &name = {},
                             const QString &caption = {});
};

class CaptionRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit CaptionRadioButton(QWidget *parent = nullptr, const QString &name = {},
                                const QString &caption = {});
};

class CaptionGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionGroupBox(QWidget *parent = nullptr, const QString &name = {},
                             const QString &caption = {});
};

// A label that shows its text in its font, or in a smaller size of it where the line would
// not fit: not as wide as the label less a small margin on each side, or not as tall as the
// label. Long pinyin and large letters stay whole and apart from their neighbours. It shows
// what a page fills, so it is never captioned.
class FittedLabel : public ClickLabel {
    Q_OBJECT
public:
    static constexpr int kSideMargin = 4;

    explicit FittedLabel(QWidget *parent = nullptr, const QString &name = {});

    // The font the current text is drawn in, and where its baseline starts.
    QFont fittedFont() const;
    QPointF textOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture: shows a pixmap from its top-left corner (or stretched). Never captioned.
class ImageBox : public ClickLabel {
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr, const QString &name = {});

    void setPicture(const QPixmap &pixmap) { setPixmap(pixmap); }
    void setStretch(bool stretch) { setScaledContents(stretch); }
};

// A panel that reports pointer moves over its free area.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr, const QString &name = {});

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

// True for the five captioned kinds.
bool IsCaptionedKind(const QObject *object);
// Sets the caption of a captioned component; false for other widgets.
bool SetCaption(QObject *object, const QString &caption);
QString CaptionOf(const QObject *object);

} // namespace pelodar
