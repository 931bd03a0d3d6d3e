#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One node of the node list.
struct NodeListEntry
{
    QString NodeListCall;     // node call with its SSID; the merge key (exact, case counts)
    QString NodeListAddress;  // host name or dotted address
    QString NodeListPort;     // TCP port as text
    QString NodeListSoftware; // node program as the file names it; "" in the three-field form
};

// The directory of known nodes without widgets or files: the built-in entry
// followed by the nodes of a node-list file, merged by call. The list keeps
// one spare (empty) element after its last entry, which the merge and the
// window's "Add" use as the next free entry.
class NodeList
{
public:
    // The built-in entry.
    static const QString kDefaultCall;     // "KAVLO-1"
    static const QString kDefaultPort;     // "23"
    static const QString kDefaultSoftware; // "Corvane"
    // Calls whose lines in a list file are always passed over.
    static const QStringList kSkippedCalls;

    // Bounds on what a list file may bring in: entries beyond the limit and
    // fields longer than the limit are dropped.
    static constexpr int kMaxEntries = 5000;
    static constexpr int kMaxFieldLength = 255;

    // Outcome of a merge.
    enum class MergeResult { Done, BadVersion };

    NodeList();

    // GetQvClusters' reset: the built-in entry alone, with its host.
    void reset(const QString &defaultHost);

    // Entries 0..NodeListCount - 1 and the spare element at NodeListCount.
    int NodeListCount = 1;
    std::vector<NodeListEntry> entries;
    NodeListEntry &entry(int i) { return entries.at(size_t(i)); }
    const NodeListEntry &entry(int i) const { return entries.at(size_t(i)); }
    // Takes the spare element as a new entry and adds a fresh spare one.
    void grow();

    int NodeListVersion = 0; // only a version line changes it

    // Merges the text of a list file (four-field or three-field form) into
    // the list. On a version text that is no whole number the merge stops
    // at that line (BadVersion) with the entries taken so far.
    // droppedLines counts node lines refused as unsafe or over the bounds.
    MergeResult merge(const QString &text, bool fourFields, int *droppedLines = nullptr);

    // The file as the program writes it: every entry with a non-blank call
    // that differs from the call before it, each field quoted, CR LF ends.
    QString fileText(bool fourFields) const;

    // The text of entry i's row in the window's list.
    QString rowText(int i) const;
    static QString rowText(const QString &call, const QString &software);
    QStringList rowTexts() const;

    // The lines of a list file: at CR LF, and at a lone LF for files written
    // elsewhere.
    static QStringList splitLines(const QString &text);
    // "20.10.3" -> 20103; false when it is no 32-bit whole number.
    static bool versionNumber(const QString &versionText, int *value);
    // A field that can be stored and written back without breaking the
    // file's lines or records.
    static bool isStorableField(const QString &field);

private:
    // The index of the first entry 0..NodeListCount with this call, or -1.
    int find(const QString &call) const;
};
