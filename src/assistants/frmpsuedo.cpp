/*
 * Builds the pseudo-class dialog: an element field, a pseudo-class combo and a style-properties
 * field with a "..." button beside it. setOptions and options copy the three values straight to
 * and from PseudoClassOptions, the pseudo-class kept as its position in pseudoClasses(). The "..."
 * button runs the style assistant through the context's file services and puts its text in the
 * style field.
 */
#include "assistants/frmpsuedo.h"

#include "assistants/assistantfiles.h"
#include "assistants/generators/stylegen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::assistants {

TfrmPsuedo::TfrmPsuedo(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Pseudo-Classes"), QStringLiteral("root/psuedo.html"))
{
    setObjectName(QStringLiteral("frmPsuedo"));
    auto *intro = new QLabel(QStringLiteral("Use this dialog to insert Pseudo-Classes into your style definitions. "
                                            "Select the pseudo-class to insert, then set the style properties for "
                                            "the class."),
                             this);
    intro->setWordWrap(true);
    body()->addWidget(intro);

    m_element = new QLineEdit(this);
    m_element->setObjectName(QStringLiteral("EditEle"));
    m_pseudo = new QComboBox(this);
    m_pseudo->setObjectName(QStringLiteral("ComboP"));
    m_pseudo->addItems(pseudoClasses());
    m_style = new QLineEdit(this);
    m_style->setObjectName(QStringLiteral("EditStyle"));
    // Sets the width of the row; the "..." button keeps its own fixed width beside it.
    m_style->setMinimumWidth(280);
    auto *ellipsis = new QPushButton(QStringLiteral("..."), this);
    ellipsis->setObjectName(QStringLiteral("ButB1"));
    // Without this the button could become the default while it has focus, and Enter would open
    // the style assistant instead of accepting the dialog.
    ellipsis->setAutoDefault(false);
    // Width of four dots plus 16 px; with dots 3 px wide that is 12 + 16 = 28 px.
    ellipsis->setFixedWidth(ellipsis->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_style, 1);
    styleRow->addWidget(ellipsis);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Apply To:"), m_element);
    form->addRow(QStringLiteral("Pseudo-Class:"), m_pseudo);
    form->addRow(QStringLiteral("Style Properties:"), styleRow);
    body()->addLayout(form);
    // The window takes the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ellipsis, &QPushButton::clicked, this, &TfrmPsuedo::ButB1Click);
    setOptions(PseudoClassOptions{});
}

void TfrmPsuedo::setOptions(const PseudoClassOptions &options)
{
    m_element->setText(options.EditEle);
    m_pseudo->setCurrentIndex(options.ComboP);
    m_style->setText(options.EditStyle);
}

PseudoClassOptions TfrmPsuedo::options() const
{
    return {m_element->text(), m_pseudo->currentIndex(), m_style->text()};
}

void TfrmPsuedo::ButB1Click()
{
    // The style assistant's text replaces the field, also when it is empty.
    AssistantFiles *files = context().files;
    // Without file services the field is cleared, in the same way as an empty answer.
    m_style->setText(files ? files->RunStyleAssistant(int(StyleOutputMode::Inline)) : QString());
}

} // namespace qv::assistants
