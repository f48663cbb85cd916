#include "app/Module1.h"
#include "platform/forms/Application.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    return Main();
}
