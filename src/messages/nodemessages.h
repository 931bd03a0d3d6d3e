#pragma once
#include <QString>
#include <array>
#include <functional>
#include <memory>

class Program;
class Talk;
class Chat;
class NewMail;

// Node messages: announcements, weather, WWV/WCY, talk, chat and mail. What
// exists so far is what start-up fills.
class NodeMessages
{
public:
    explicit NodeMessages(Program &program);
    ~NodeMessages();

    static constexpr int WwvRingSize = 101;
    // The WWV history, lines of "wwv.dat" from index 0 (0..100).
    std::array<QString, WwvRingSize> WwvRing;
    int WwvRingIndex = 0;

    // Start-up: "wwv.dat" into WwvRing, the first 101 lines; the rest empty.
    void readWwvHistory();
    // Fills the new-mail notice texts and their lengths.
    void StringConstants();

    // ---- talk, chat groups and mail notices
    Talk &talk() { return *talk_; }
    Chat &chat() { return *chat_; }
    NewMail &newMail() { return *mailNotices_; }
    // The notices a line must begin with to announce new mail.
    std::array<QString, 6> MailNotices;
    std::array<int, 6> MailNoticeLengths{};
    // The sound queue (type "TalkAlert", "MailAlert", "Chat", ...); unset
    // queues nothing.
    std::function<void(const QString &type)> WaveQue;
    // Opens the shared mail composer window (not modal); unset does nothing.
    std::function<void()> showMailComposer;

private:
    Program &program_;
    std::unique_ptr<Talk> talk_;
    std::unique_ptr<Chat> chat_;
    std::unique_ptr<NewMail> mailNotices_;
};
