/*
 * Passes the arguments and standard streams on; main_entry's result is the exit code.
 */
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) { return ts::app::main_entry(argc, argv, std::cout, std::cerr); }
