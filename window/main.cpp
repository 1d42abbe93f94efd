#include "TApplication.h"
#include "TForm1.h"

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    return Application->Run();
}
