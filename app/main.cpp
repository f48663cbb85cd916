#include "app/Module1.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const int code = Main();
    // The connection closes with the process, while the database layer still stands.
    gConn.reset();
    return code;
}
