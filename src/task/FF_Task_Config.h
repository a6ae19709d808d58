#pragma once
// Stand-in until the task lists land: made by the second boot phase.

class FF_Task_Config {};
