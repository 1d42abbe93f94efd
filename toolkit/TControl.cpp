#include "TControl.h"

#include "TForm.h"

TFont ParentFont(QWidget* parent)
{
    if (auto* form = dynamic_cast<TForm*>(parent))
        return form->Font();
    return TFont{};
}
