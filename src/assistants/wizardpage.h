#pragma once
// The pieces the wizards build their pages from: a page of word-wrapped texts
// and controls, and the decorative picture strip at the wizard's left.
#include <QString>
#include <QWidget>

#include <QStringList>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qv::assistants {

// The closing text of every wizard page but the last.
inline const QString kClickNextText = QStringLiteral("Click Next to continue...");

class WizardPage : public QWidget
{
public:
    explicit WizardPage(QWidget *parent = nullptr);
    // A page of paragraphs only (a wizard's introduction), ending with the
    // closing text.
    static WizardPage *ofTexts(const QStringList &texts, const QString &closing = kClickNextText);

    // A paragraph of the page's text.
    QLabel *addText(const QString &text);
    // A block of "Label:" rows.
    QFormLayout *addForm();
    void addWidget(QWidget *widget);
    QVBoxLayout *pageLayout() const { return m_layout; }
    // The last text, at the foot of the page.
    void endWith(const QString &text);

private:
    QVBoxLayout *m_layout;
};

// Controls of a page, named for the tests and the focus of a refusal.
QLineEdit *namedEdit(QWidget *parent, const QString &name);
QComboBox *namedDropDown(QWidget *parent, const QString &name, const QStringList &entries);
// A button beside a field ("...", "Browse..."); Enter stays with the wizard's Next.
QPushButton *fieldButton(QWidget *parent, const QString &caption, const QString &name);

// The strip of picture at the wizard's left, 164 pixels wide.
inline constexpr int kWizardPictureWidth = 164;

class WizardPicture : public QWidget
{
public:
    explicit WizardPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv::assistants
