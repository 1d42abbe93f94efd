#include "CreditsMarquee.h"

#include "Random.h"
#include "TForm1.h"

#include <QString>

std::int32_t CreditsIndex = 0;

void DrawCreditsStep()
{
    TCanvas& canvas = Form1->Canvas();
    canvas.Font.Name = "Courier New";
    ++CreditsIndex;
    if (CreditsIndex > std::int32_t(CreditsText.size())) {
        CreditsIndex = 1;
        // Each pass after the first gets a new shade, from black to pure red.
        canvas.Font.Color = TColor(Random(256));
    }
    const char32_t character = CreditsText[CreditsIndex - 1];
    const std::string text = QString::fromUcs4(&character, 1).toStdString();
    // The characters stand 13 pixels apart whatever their width; the place
    // follows the window's outer size, read anew on every step.
    canvas.TextOut(Form1->Width() / 2 - 230 + 13 * CreditsIndex, Form1->Height() - 46, text);
}

void TForm1::Timer3Timer()
{
    DrawCreditsStep();
}
