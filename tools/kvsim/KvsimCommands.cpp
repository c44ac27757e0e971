/*
 * Hands each parsed command to what carries it out: tree prints the main document directly, the
 * others work through a sheet object made for that one command, with simplify as the remaining
 * case.
 */
#include "KvsimCommands.h"

#include "KvsimSession.h"
#include "KvsimSheet.h"

bool RunKvsimCommand(KvsimSession& session, const KvsimCommand& command) {
    if (command.name == "tree") {
        PrintTree(session.Out(), *session.Main());
        return true;
    }
    KvsimSheet sheet(session);
    if (command.name == "find") return sheet.Find(command);
    if (command.name == "modify") return sheet.Modify(command);
    if (command.name == "suppress") return sheet.Suppress(command, true);
    if (command.name == "unsuppress") return sheet.Suppress(command, false);
    return sheet.Simplify(command);
}
