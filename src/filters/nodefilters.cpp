#include "filters/nodefilters.h"
// ---- band/mode filter, keyword filter and filter errors
#include "core/program.h"
#include "filters/bandmodepage.h"
#include "filters/filtererrors.h"
#include "filters/keywordfilter.h"
#include "nodelink/loginmodule.h"
#include "nodesettings/nodeprofiles.h"
#include "ui/form1.h"
#include <QGroupBox>
// ---- end band/mode filter, keyword filter and filter errors

NodeFilters::NodeFilters(Program &program) : program_(program)
{
    // ---- band/mode filter, keyword filter and filter errors
    bandMode_ = std::make_unique<BandModePage>(program);
    keywords_ = std::make_unique<KeywordPanels>(program);
    filterErrors_ = std::make_unique<FilterErrors>(program);
    program.loginModule().profiles().profileApplied = [this](const QString &type) { profileApplied(type); };
    // ---- end band/mode filter, keyword filter and filter errors
}

NodeFilters::~NodeFilters() = default;

void NodeFilters::Populate() {}
void NodeFilters::CheckBandBoxes() {}
void NodeFilters::SetupCallAreas() {}

// ---- band/mode filter, keyword filter and filter errors
void NodeFilters::FreqDxbmColours() { bandMode_->FreqDxbmColours(); }

void NodeFilters::profileApplied(const QString &nodeType)
{
    if (nodeType == u"QVZ" || nodeType == u"ARC" || nodeType == u"DXN")
        bandMode_->FreqsARC();
    else if (nodeType == u"DXS")
        bandMode_->SetBandModeDefaults();
    // Only Corvane nodes keep a keyword filter; the second panel stays as it
    // was for the programs that do not say.
    Form1 &f = program_.form1();
    const bool corvane = nodeType == u"QVZ";
    if (QGroupBox *panel1 = f.fraBandTime[1])
        panel1->setVisible(corvane);
    if (QGroupBox *panel2 = f.fraBandTime[2]) {
        if (corvane)
            panel2->show();
        else if (nodeType == u"ARC" || nodeType == u"DXS" || nodeType == u"TPZ")
            panel2->hide();
    }
}
// ---- end band/mode filter, keyword filter and filter errors
