// Stand-in for the services that the plane-element design offers the design
// run (designrun/rcservices.h), until the design itself is built: it fills
// every slot, and every service answers "nothing done". A point is not
// designed (its check rows stay as the engine set them), no element has a
// thickness or base reinforcement, and no report line or message is written.
// Reinforced-concrete checks therefore give no reinforcement yet.
#pragma once

// Fills Rc_Design_Services() with the stand-in's services.
void Install_Rc_Design_Standin();
