#pragma once
#include <QString>
#include <array>

class Program;

// Weather: live "WX de" reports, the weather listings the weather tab asks
// for, and the reply to a command typed while the weather tab is on show.
class Weather
{
public:
    explicit Weather(Program &program);

    // Line handlers: true when the line is claimed.
    bool WxLine(const QString &line);
    bool GettingWx(const QString &line);
    bool NotWxPage(const QString &line); // never claims
    // Draws the collected listing into the weather pane.
    void RedisplayWx();
    // The weather tab's request buttons 0 "Get Wx", 1 "Contest", 2 "Get MyWx".
    void cmdWx_Click(int Index);

    // The shown line of a live report, or empty when the line is none.
    // nowHhnn is the current UTC time "hhnn", today the date "dd mmm".
    static QString liveReportLine(const QString &line, bool spiderNode, const QString &today,
                                  const QString &nowHhnn);
    // A listing entry aligned so that its text starts at column 26.
    static QString alignEntry(const QString &entry);

    static constexpr int BufferTop = 100;
    bool WxListRequested = false;
    bool WxListing = false;
    std::array<QString, BufferTop + 1> WxBuffer;

private:
    void emptyBuffer() { WxBuffer.fill(QString()); }
    bool atPrompt(const QString &line);

    Program &program_;
};
