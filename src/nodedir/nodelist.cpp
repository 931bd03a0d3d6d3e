#include "nodedir/nodelist.h"
#include "nodedir/noderows.h"

NodeList::NodeList(Program &program) : program_(program) {}

void NodeList::GetQvClusters()
{
    entries.assign(1, NodeListEntry{QStringLiteral("KAVLO-1"), kMakerNodeHost, QStringLiteral("23"),
                                    QStringLiteral("Corvane")});
}

void NodeList::ReadNodeData() {}
