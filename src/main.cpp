/*
 * Hands the command line to runApp, whose result becomes the exit code.
 */
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    return sseugi::runApp(argc, argv);
}
