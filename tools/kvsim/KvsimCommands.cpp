#include "KvsimCommands.h"

#include "KvsimSession.h"

bool RunKvsimCommand(KvsimSession& session, const KvsimCommand& command) {
    if (command.name == "tree") {
        PrintTree(session.Out(), *session.Main());
        return true;
    }
    session.Err() << "kvsim: error: " << command.name << ": the command sheet is not available\n";
    return false;
}
