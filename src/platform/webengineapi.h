#pragma once
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

// The face of the web engine module (libvelmora_webengine.so, built from
// src/webengine/). The program loads that module when its first view shows
// its first page, so a run that shows no page never maps the engine, its
// drawing libraries or its helper processes. Both sides are built from this
// one header with the same compiler and Qt.
namespace WebEngineApi {

enum class LoadStatus { Started, Succeeded, Failed, Stopped };

// What a page tells its view. Called from the event loop.
struct PaneEvents
{
    // A load began or ended (an error page counts as Failed).
    std::function<void(LoadStatus, const QUrl &)> loading;
    // The page's address changed (a redirect, a link, an anchor).
    std::function<void(const QUrl &)> urlChanged;
    // The page asked for a new window; the view decides where it goes.
    std::function<void(const QUrl &)> newWindow;
};

// One page and the widget that shows it. The rules of what a page may do
// (only web addresses, no downloads, plugins, files or permissions, silent
// script dialogs, memory-only profile) are the module's.
class Pane
{
public:
    virtual ~Pane() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url, bool fresh) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void pageText(std::function<void(const QString &)> done) const = 0;
    virtual void runScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
};

class Engine
{
public:
    virtual ~Engine() = default;
    // isWebUrl: the program's rule for the addresses a page may go to.
    virtual Pane *createPane(QWidget *parent, PaneEvents events, bool (*isWebUrl)(const QUrl &)) = 0;
    // Where the profile would put downloads (it refuses every one).
    virtual QString downloadFolder() const = 0;
};

// The module's one exported function: its engine, made on the first call.
using EntryPoint = Engine *(*)();
inline constexpr const char *kEntryPoint = "velmoraWebEngine";
inline constexpr const char *kModuleName = "velmora_webengine";

}
