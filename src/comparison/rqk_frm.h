// The system comparison window.
#pragma once

#include "platform/mdi_form.h"

namespace olpra {

class RQK_Frm : public platform::Mdi_Form {
    Q_OBJECT
public:
    using platform::Mdi_Form::Mdi_Form;
};

} // namespace olpra
