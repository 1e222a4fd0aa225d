/*
 * Builds the list dialog and keeps it in step with ListOptions: setOptions checks one radio
 * button, refills the bullet combo for that kind through FillBulletTypes, then picks the stored
 * bullet index and count, and options reads the same three values back. The bullet list depends on
 * the checked radio, so the kind must be set before the list is filled and the index chosen after
 * it. A click on either radio refills the list and goes back to its first entry.
 */
#include "assistants/frmlists.h"

#include "assistants/dialogparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace qv::assistants {

TfrmLists::TfrmLists(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Bullet Lists"), QStringLiteral("root/listdlg.html"))
{
    setObjectName(QStringLiteral("frmLists"));
    QLabel *explanation = createExplanation(QStringLiteral("Select to Insert an Ordered or Unordered list. Then select "
                                                           "the bullet type, and adjust the list item count to the "
                                                           "desired number."),
                                            this);
    m_ordered = new QRadioButton(QStringLiteral("Create an Ordered List (1-10 / A-Z etc)"), this);
    m_ordered->setObjectName(QStringLiteral("RadioO"));
    m_unordered = new QRadioButton(QStringLiteral("Create an Unordered List (Disc, Circle, Square)"), this);
    m_unordered->setObjectName(QStringLiteral("RadioU"));
    m_bullets = new QComboBox(this);
    m_bullets->setObjectName(QStringLiteral("ComboB"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("EditCount"));
    // The spin box holds any count, set or typed, inside this range, so options never returns a
    // count outside it.
    m_count->setRange(kListMinItems, kListMaxItems);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bullet Type:"), m_bullets);
    form->addRow(QStringLiteral("Item Count:"), m_count);
    body()->addWidget(explanation);
    body()->addWidget(m_ordered);
    body()->addWidget(m_unordered);
    body()->addLayout(form);

    // clicked fires on the user's click but not on setChecked, so setOptions has to call
    // FillBulletTypes itself.
    connect(m_ordered, &QRadioButton::clicked, this, &TfrmLists::FillBulletTypes);
    connect(m_unordered, &QRadioButton::clicked, this, &TfrmLists::FillBulletTypes);
    // Runs after the connections, so the default options set the kind, list, index and count
    // through the same path as any caller.
    setOptions(ListOptions{});
}

void TfrmLists::setOptions(const ListOptions &options)
{
    (options.Kind == ListKind::Ordered ? m_ordered : m_unordered)->setChecked(true);
    FillBulletTypes();
    // Must follow FillBulletTypes, which resets the choice to the first entry of the refilled
    // list.
    m_bullets->setCurrentIndex(options.BulletType);
    m_count->setValue(options.ItemCount);
}

ListOptions TfrmLists::options() const
{
    // The bullet type is a position in the list of the checked kind, so it only has meaning
    // together with Kind.
    return {m_ordered->isChecked() ? ListKind::Ordered : ListKind::Unordered, m_bullets->currentIndex(),
            m_count->value()};
}

void TfrmLists::FillBulletTypes()
{
    // Cleared first so the entries of the other kind do not remain above the new ones.
    m_bullets->clear();
    m_bullets->addItems(listBulletTypes(m_ordered->isChecked() ? ListKind::Ordered : ListKind::Unordered));
    m_bullets->setCurrentIndex(0);
}

} // namespace qv::assistants
