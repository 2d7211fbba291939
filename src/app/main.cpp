/*
 * Passes the command line to RunApplication, whose result becomes the exit status.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return lq::RunApplication(argc, argv); }
