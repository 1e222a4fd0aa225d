/*
 * Builds wizard pages as zero-margin vertical stacks of word-wrapped labels, form layouts and
 * widgets. endWith adds a stretch before the closing text, so it should be the last call on a
 * page. Free helper functions create named line edits, compact drop-downs and buttons that never
 * become the default. WizardPicture paints a fixed-width strip: a gradient from the palette's
 * highlight colour with a folded sheet of indented lines on top.
 */
#include "assistants/wizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::assistants {

WizardPage::WizardPage(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// The page is created without a parent, so it belongs to whoever inserts it into a wizard.
WizardPage *WizardPage::ofTexts(const QStringList &texts, const QString &closing)
{
    auto *page = new WizardPage;
    for (const QString &text : texts)
        page->addText(text);
    page->endWith(closing);
    return page;
}

QLabel *WizardPage::addText(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    m_layout->addWidget(label);
    return label;
}

QFormLayout *WizardPage::addForm()
{
    auto *form = new QFormLayout;
    // Fields widen to the form's width, not just to their size hints.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_layout->addLayout(form);
    return form;
}

void WizardPage::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void WizardPage::endWith(const QString &text)
{
    // The stretch absorbs spare height, which keeps the closing text at the foot. Anything added
    // after this call would appear below it.
    m_layout->addStretch(1);
    addText(text);
}

QLineEdit *namedEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox *namedDropDown(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    // The field grows with the page; a long entry must not make the wizard
    // wider than its fixed size.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy, the combo's width comes from about 8 characters plus an icon rather
    // than from its longest entry.
    combo->setMinimumContentsLength(8);
    return combo;
}

QPushButton *fieldButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

WizardPicture::WizardPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WizardPicture"));
    setFixedWidth(kWizardPictureWidth);
    // The width is fixed and the height follows the wizard's height.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// A sheet with lines of markup on the highlight colour's gradient: drawn, so
// it follows the desktop's palette and needs no picture file.
void WizardPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().color(QPalette::Highlight);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, base.darker(160));
    gradient.setColorAt(1, base.lighter(130));
    painter.fillRect(rect(), gradient);

    // The sheet's height comes from the width, so its shape does not change with the wizard's
    // height. At width 164 and height 300, the sheet starts at (36.08, 36) and measures 91.84 by
    // 118.08, giving a fold of 22.96.
    const QRectF sheet(width() * 0.22, height() * 0.12, width() * 0.56, width() * 0.72);
    const qreal fold = sheet.width() * 0.25;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawPath(outline);
    // These two strokes draw the crease of the folded corner inside the outline.
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top()), QPointF(sheet.right() - fold, sheet.top() + fold));
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold), QPointF(sheet.right(), sheet.top() + fold));

    // Indented lines, as a table or a frameset reads in the editor.
    const qreal step = sheet.height() / 9;
    // Each entry is an indent as a fraction of the sheet's width, one per drawn line.
    const qreal indents[] = {0, 0.12, 0.24, 0.24, 0.12, 0.12, 0.24, 0};
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Nine steps hold eight lines, and the offset of 1.2 keeps the first line clear of the
        // sheet's top edge.
        const qreal y = sheet.top() + step * (i + 1.2);
        const qreal left = sheet.left() + sheet.width() * (0.12 + indents[i]);
        // The first line stops 0.34 of the width short of the right edge. Later lines cycle
        // through 0.14, 0.20 and 0.26 by i % 3, so for i = 4 the margin is 0.20.
        const qreal right = sheet.right() - sheet.width() * (i == 0 ? 0.34 : 0.14 + 0.06 * (i % 3));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
}

} // namespace qv::assistants
