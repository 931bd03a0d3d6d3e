#include "updates/updates.h"
#include "core/core.h"
#include "alarms/alarms.h"
#include "core/program.h"
#include "display/displaywindows.h"
#include "nodedir/commsettings.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "updates/qsloptions.h"
#include "updates/userwebpages.h"
#include "updates/webviews.h"

Updates::Updates(Program &program) : program_(program)
{
    connectQslAndWeb();
}

void Updates::prepareVersionServer()
{
    WinsockUpdateRemoteHost = VersionServerHost;
    WinsockUpdateRemotePort = 9001;
}

// ---- QSL options, web views and the user's web pages
Updates::~Updates() = default;

void Updates::ShowWebPage(const QString &address)
{
    webViews_->ShowWebPage(address);
}

int Updates::OpenUrl(const QString &address)
{
    return webViews_->OpenUrl(address);
}

void Updates::connectQslAndWeb()
{
    qslOptions_ = std::make_unique<QslOptions>(program_);
    webViews_ = std::make_unique<WebViews>(program_);
    userWebPages_ = std::make_unique<UserWebPages>(program_, *webViews_);
    QslOptions *q = qslOptions_.get();
    WebViews *w = webViews_.get();
    UserWebPages *u = userWebPages_.get();
    Form1 &f = program_.form1();
    using Events::onMenuClick;
    onMenuClick(f.showlotw, [q] { q->showlotw_Click(); });
    onMenuClick(f.showeqsl, [q] { q->showeqsl_Click(); });
    onMenuClick(f.LotwChecker, [q] { q->LotwChecker_Click(); });
    onMenuClick(f.eQSLchecker, [q] { q->eQSLchecker_Click(); });
    onMenuClick(f.RejectNot, [q] { q->RejectNot_Click(); });
    onMenuClick(f.GetDx, [q] { q->GetDx_Click(); });
    onMenuClick(f.Web, [w] { w->Web_Click(); });
    onMenuClick(f.Web2, [w] { w->Web2_Click(); });
    onMenuClick(f.V3Help, [w] { w->V3Help_Click(); });
    onMenuClick(f.RevNr, [w] { w->RevNr_Click(); });
    onMenuClick(f.Donate, [w] { w->Donate_Click(); });
    onMenuClick(f.Web3, [w] { w->Web3_Click(); });
    onMenuClick(f.WebWeather, [u] { u->WebWeather_Click(); });

    // The help pages of the other windows open in the page window.
    const auto show = [w](const QUrl &page) { w->ShowWebPage(page.toString(QUrl::FullyEncoded)); };
    program_.displayWindows().hooks.ShowWebPage = show;
    program_.alarms().editorHooks.ShowWebPage = show;
    program_.commSetup().ShowWebPage = show;

    SettingsHooks &h = program_.core().settingsHooks;
    h.addWebPageButton = [u](int index, const QString &caption) { u->addStartupButton(index, caption); };
    // The last step of every settings read.
    h.RejectNotSetup = [q, u] {
        q->applySettings();
        q->RejectNotSetup();
        u->ensureButtons();
    };
}
// ---- end of QSL options, web views and the user's web pages
