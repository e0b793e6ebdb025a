class I
{
    virtual long QXCOM_CALLTYPE F(short s = (short)0, char b[8]) const = 0;
