#pragma once
// The options dialog "Tidy Engine Configuration": the 70 Tidy options that
// have a control, on four pages. "Apply" writes them to the settings store
// and has the Tidy module read them again; "Restore Defaults" deletes the
// stored options at once and shows the defaults.
#include "tidy/tidyoptions.h"

#include <QDialog>

class QTabWidget;

namespace qv {
class TReg;
}

namespace qv::tidy {

class TDataTidy;

class TfrmTidyConfig : public QDialog
{
    Q_OBJECT
public:
    // settings: where the options are kept; module may be null (then
    // "Apply" only writes the settings).
    TfrmTidyConfig(TReg &settings, TDataTidy *module, QWidget *parent = nullptr);

    void LoadOptions();
    void SaveOptions();
    const TidyOptionValues &OptionValues() const { return m_optionValues; }

    // The published quick reference of this Tidy's options.
    static QString helpAddress();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    void PageTidyChange(int index);
    void Button1Click();
    void Button3Click();
    void Button4Click();

    TReg &m_settings;
    TDataTidy *m_module;
    QTabWidget *m_pageTidy;
    QString m_outputFile;
    QString m_errorFile;
    TidyOptionValues m_optionValues;
};

} // namespace qv::tidy
