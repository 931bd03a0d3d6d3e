#include "support/webpagetext.h"
#include "platform/webview.h"
#include "support/waituntil.h"
#include <QTest>
#include <QVariant>
#include <memory>
#include <optional>

namespace WebPageText {

QString of(const WebView &view, int timeoutMs)
{
    // The answer may come after the wait has given up: it goes to shared
    // state, never to this frame.
    auto answer = std::make_shared<std::optional<QString>>();
    view.pageText([answer](const QString &text) { *answer = text; });
    waitUntil([answer] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(QString());
}

bool shows(const WebView &view, const QString &text, int timeoutMs)
{
    return waitUntil([&] { return of(view, 2000).contains(text); }, timeoutMs);
}

QPoint centreOf(const WebView &view, const QString &id)
{
    if (!view.engineView())
        return {-1, -1};
    auto answer = std::make_shared<std::optional<QVariant>>();
    const QString script = QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return null;"
                                          "var r=e.getBoundingClientRect();"
                                          "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()")
                               .arg(id);
    view.runScript(script, [answer](const QVariant &v) { *answer = v; });
    waitUntil([answer] { return answer->has_value(); }, 10000);
    const QVariantList xy = answer->value_or(QVariant()).toList();
    if (xy.size() != 2)
        return {-1, -1};
    return {xy.at(0).toInt(), xy.at(1).toInt()};
}

bool click(const WebView &view, const QString &id)
{
    QWidget *engine = view.engineView();
    if (!engine)
        return false;
    // A page drops input until it has been drawn once: the click is given
    // again until the page's own count of clicks (its title) has moved.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QPoint at = centreOf(view, id);
        if (at.x() < 0 || !engine->focusProxy())
            return false;
        const QString before = view.title();
        QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, {}, at);
        if (waitUntil([&] { return view.title() != before; }, 3000))
            return true;
    }
    return false;
}

} // namespace WebPageText
