#pragma once

// The function the host runs on its script fiber. Never returns.
void ScriptMain();
