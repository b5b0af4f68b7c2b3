#include "app_entry.h"

int main(int argc, char *argv[])
{
    return zevrin::runApplication(argc, argv);
}
