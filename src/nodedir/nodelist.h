#pragma once
#include <QString>
#include <vector>

class Program;

// The list of known nodes: the built-in entry and the node-list file.
struct NodeListEntry
{
    QString call;
    QString host;
    QString port;
    QString program; // node program, "Corvane" for the maker's node
};

class NodeList
{
public:
    explicit NodeList(Program &program);

    std::vector<NodeListEntry> entries;

    // The list with its one built-in entry, the maker's node "KAVLO-1".
    void GetQvClusters();
    // Reads the node-list file after GetQvClusters (the file comes with the
    // node-list window; nothing is added until then).
    void ReadNodeData();

private:
    Program &program_;
};
