// The functions behind the subcommands of lodo-cli (one file each). They get
// the parsed command line, whose first positional argument is the database
// directory (for restore the archive), and return an lbCliStatus.
#pragma once

#include "cli/lbCli.h"

int lbCliDemo(const lbCliArgs& args, lbCliIO& io);
int lbCliPost(const lbCliArgs& args, lbCliIO& io);
int lbCliCarryForward(const lbCliArgs& args, lbCliIO& io);
int lbCliBalances(const lbCliArgs& args, lbCliIO& io);
int lbCliStatement(const lbCliArgs& args, lbCliIO& io);
int lbCliAssign(const lbCliArgs& args, lbCliIO& io);
int lbCliOverview(const lbCliArgs& args, lbCliIO& io);
int lbCliCheck(const lbCliArgs& args, lbCliIO& io);
int lbCliSeal(const lbCliArgs& args, lbCliIO& io);
int lbCliProcedureDoc(const lbCliArgs& args, lbCliIO& io);
int lbCliExport(const lbCliArgs& args, lbCliIO& io);
int lbCliBackup(const lbCliArgs& args, lbCliIO& io);
int lbCliRestore(const lbCliArgs& args, lbCliIO& io);
int lbCliUStVA(const lbCliArgs& args, lbCliIO& io);
int lbCliImportBank(const lbCliArgs& args, lbCliIO& io);
int lbCliEInvoice(const lbCliArgs& args, lbCliIO& io);
